package com.tarnwick.gildmarchapp;

import java.awt.Canvas;
import java.awt.Dimension;
import java.awt.Frame;
import java.awt.Graphics;
import java.awt.GraphicsEnvironment;
import java.awt.Point;
import java.awt.Rectangle;
import java.awt.RenderingHints;
import java.awt.Graphics2D;
import java.awt.event.KeyAdapter;
import java.awt.event.KeyEvent;
import java.awt.event.MouseAdapter;
import java.awt.event.MouseEvent;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.awt.image.BufferedImage;
import java.awt.image.DataBufferInt;
import java.util.ArrayDeque;

/**
 * The app's view on the desktop: a window showing every frame the library
 * draws, at the frame size scaled down to fit the screen. Mouse press, drag
 * and release become one finger's touches in frame pixels; Escape is the
 * back key; closing the window ends the game. Input is queued on the AWT
 * thread and handed to the library on the engine's thread before each frame.
 */
public final class HostWindow {
    private static final int FINGER = 1;

    private final int frameWidth;
    private final int frameHeight;
    private final double scale;
    private final BufferedImage picture;
    private final int[] pixels;
    private final ArrayDeque<InputScript.Event> input = new ArrayDeque<>();
    private final Frame frame;
    private final Canvas canvas;
    private volatile boolean closed = false;

    public HostWindow(int frameWidth, int frameHeight) {
        this.frameWidth = frameWidth;
        this.frameHeight = frameHeight;
        this.scale = fitScale(frameWidth, frameHeight);
        picture = new BufferedImage(frameWidth, frameHeight, BufferedImage.TYPE_INT_ARGB);
        pixels = ((DataBufferInt) picture.getRaster().getDataBuffer()).getData();
        frame = new Frame("Gildmarch");
        canvas = new Canvas() {
            private static final long serialVersionUID = 1L;

            @Override
            public void paint(Graphics g) {
                draw(g);
            }

            @Override
            public void update(Graphics g) {
                draw(g);
            }
        };
        canvas.setPreferredSize(new Dimension(shown(frameWidth), shown(frameHeight)));
        canvas.setFocusable(true);
        MouseAdapter mouse = new MouseAdapter() {
            @Override
            public void mousePressed(MouseEvent e) {
                queue("touch-begin", e);
            }

            @Override
            public void mouseDragged(MouseEvent e) {
                queue("touch-move", e);
            }

            @Override
            public void mouseReleased(MouseEvent e) {
                queue("touch-end", e);
            }
        };
        canvas.addMouseListener(mouse);
        canvas.addMouseMotionListener(mouse);
        canvas.addKeyListener(new KeyAdapter() {
            @Override
            public void keyPressed(KeyEvent e) {
                if (e.getKeyCode() == KeyEvent.VK_ESCAPE) {
                    queue(new InputScript.Event(0, "back", new String[0], ""));
                }
            }
        });
        frame.addWindowListener(new WindowAdapter() {
            @Override
            public void windowClosing(WindowEvent e) {
                closed = true;
            }
        });
        frame.add(canvas);
        frame.setResizable(false);
        frame.pack();
        frame.setLocation(0, 0);
        frame.setVisible(true);
        canvas.requestFocus();
    }

    /** The scale that fits the frame on the screen (never above 1). */
    static double fitScale(int width, int height) {
        Rectangle screen = GraphicsEnvironment.getLocalGraphicsEnvironment().getMaximumWindowBounds();
        double fit = Math.min((double) screen.width / width, (double) screen.height / height);
        return Math.min(1.0, fit);
    }

    private int shown(int pixels) {
        return (int) Math.round(pixels * scale);
    }

    public boolean isClosed() {
        return closed;
    }

    /** Where the frame's top-left shows on the screen, and at which scale (for logs and tests). */
    public String placement() {
        Point at = canvas.getLocationOnScreen();
        return "window shows the frame at " + at.x + "," + at.y + " scale " + scale;
    }

    /** The input that arrived since the last call, oldest first. */
    public synchronized InputScript.Event[] takeInput() {
        InputScript.Event[] events = input.toArray(new InputScript.Event[0]);
        input.clear();
        return events;
    }

    /** Shows the library's last frame. */
    public void show(GildmarchRenderer renderer) {
        synchronized (pixels) {
            if (!renderer.nativeReadFrame(pixels)) {
                return;
            }
        }
        canvas.repaint();
    }

    public void dispose() {
        frame.dispose();
    }

    private void draw(Graphics g) {
        Graphics2D g2 = (Graphics2D) g;
        g2.setRenderingHint(RenderingHints.KEY_INTERPOLATION, RenderingHints.VALUE_INTERPOLATION_BILINEAR);
        synchronized (pixels) {
            g2.drawImage(picture, 0, 0, shown(frameWidth), shown(frameHeight), null);
        }
    }

    private void queue(String command, MouseEvent e) {
        // Window pixels back to frame pixels (y down, as the library takes them).
        float x = (float) Math.min(frameWidth - 1, Math.max(0, e.getX() / scale));
        float y = (float) Math.min(frameHeight - 1, Math.max(0, e.getY() / scale));
        queue(new InputScript.Event(0, command, new String[] {Integer.toString(FINGER), Float.toString(x),
            Float.toString(y)}, ""));
    }

    private synchronized void queue(InputScript.Event event) {
        input.add(event);
    }
}
